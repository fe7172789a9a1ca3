/*
 * Runs one device command through the transport's shared buffers. Both set and get first wait for
 * the transport to be idle, then put the checksummed command report in cmdBuf and any payload in
 * dataBuf. set starts the write and returns at once. get runs the read, copies the answer out of
 * ackBuf and dataBuf, and releases the idle state itself. When the wait fails, both log and return
 * without touching the buffers.
 */
#include "command_exchange.h"

#include "scrambler.h"

#include <QDebug>
#include <QThread>
#include <cstring>

CommandExchange::Report CommandExchange::buildReport(uchar code, const Params& params)
{
    // Byte 0 stays 0 as the report id; the code goes at 1, the six params at 2..7, and the
    // checksum, computed from byte 1 onward, at 8.
    Report report{};
    report[1] = code;
    std::copy(params.begin(), params.end(), report.begin() + 2);
    report[8] = r8::commandChecksum(report.data() + 1);
    return report;
}

CommandExchange::Report r8::prefillFor(uchar code,
                                       std::initializer_list<std::pair<int, uchar>> bytes)
{
    CommandExchange::Report report{};
    report[1] = code;
    for (const auto& [index, value] : bytes) {
        report[static_cast<size_t>(index)] = value;
    }
    return report;
}

bool CommandExchange::set(const SetCommand& command, const Params& params, const uchar* data,
                          int dataLen)
{
    if (!transport.waitHidIdle()) {
        // For example, code 0x0B logs "cmd Failed 0B".
        const QString code = QString::number(command.code, 16).toUpper();
        qDebug().noquote() << QStringLiteral("cmd Failed ") +
                                  code.rightJustified(2, QLatin1Char('0'));
        return false;
    }
    const Report report = buildReport(command.code, params);
    std::memcpy(transport.cmdBuf, report.data(), report.size());
    if (data && dataLen > 0) {
        std::memcpy(transport.dataBuf, data, static_cast<size_t>(dataLen));
    }
    transport.startWrite(dataLen, command.settle);
    if (command.pause) {
        QThread::msleep(r8::kBulkPauseMs);
    }
    return true;
}

CommandExchange::Answer CommandExchange::get(uchar code, const Params& params,
                                             const Report& prefill, uchar* buffer, int dataLen,
                                             bool copyDataOnlyOnSuccess, const char* failedLog)
{
    Answer answer;
    if (!transport.waitHidIdle()) {
        qDebug().noquote() << failedLog;
        return answer;
    }
    answer.taken = true;
    const Report report = buildReport(code, params);
    std::memcpy(transport.cmdBuf, report.data(), report.size());
    std::memcpy(transport.ackBuf, prefill.data(), prefill.size());
    if (buffer && dataLen > 0) {
        std::memcpy(transport.dataBuf, buffer, static_cast<size_t>(dataLen));
    }
    answer.ok = transport.hidReadHoldingToken(dataLen);
    std::memcpy(answer.ack.data(), transport.ackBuf, answer.ack.size());
    if (buffer && dataLen > 0 && (answer.ok || !copyDataOnlyOnSuccess)) {
        std::memcpy(buffer, transport.dataBuf, static_cast<size_t>(dataLen));
    }
    // Released only after both copies out, so no other exchange can refill the buffers before they
    // are read.
    transport.releaseIdle();
    return answer;
}
