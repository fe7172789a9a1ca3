#pragma once

#include "hid_transport.h"

#include <array>

// The procedure every device command follows, written once: take the token, build the
// command report with its checksum, copy the payload, then start the write on the thread pool
// (set commands) or run the read synchronously and hand the answer back (get commands).
class CommandExchange {
public:
    using Params = std::array<uchar, 6>;
    using Report = std::array<uchar, r8::kCommandReportSize>;

    explicit CommandExchange(HidTransport& transport) : transport(transport) {}

    struct SetCommand {
        uchar code;
        bool settle; // wait for the device's ready report after the report and after the data
        bool pause;  // sleep 8 ms after starting the write
    };

    // Returns false (after logging "cmd Failed NN") when the token could not be taken.
    bool set(const SetCommand& command, const Params& params, const uchar* data = nullptr,
             int dataLen = 0);

    struct Answer {
        bool taken = false; // the token was taken and the exchange ran
        bool ok = false;    // the exchange succeeded
        Report ack{};       // the answer report (or its pre-fill when the exchange failed)
    };

    // `prefill` is what ackBuf holds before the read. For data reads `buffer` (dataLen bytes)
    // is copied into dataBuf first and copied back afterwards: always, or only on success
    // when `copyDataOnlyOnSuccess`. When the token cannot be taken, logs `failedLog` and
    // touches nothing.
    Answer get(uchar code, const Params& params, const Report& prefill, uchar* buffer = nullptr,
               int dataLen = 0, bool copyDataOnlyOnSuccess = false,
               const char* failedLog = "cmd Failed");

    static Report buildReport(uchar code, const Params& params);

private:
    HidTransport& transport;
};

namespace r8 {
// An answer pre-fill: report id 0, the command code, and the given bytes at their positions.
CommandExchange::Report prefillFor(uchar code,
                                   std::initializer_list<std::pair<int, uchar>> bytes = {});
} // namespace r8
