/*
 * Splits a raw kernel uevent datagram into action, device path and subsystem, then decides whether
 * it reports a hidraw or usb device appearing or going away. isDeviceChangeUevent calls
 * parseUevent, so anything rejected there is never a device change.
 */
#include "uevent.h"

namespace r8 {

std::optional<Uevent> parseUevent(QByteArrayView message)
{
    const qsizetype headerEnd = message.indexOf('\0');
    const QByteArrayView header = headerEnd < 0 ? message : message.first(headerEnd);
    const qsizetype at = header.indexOf('@');
    // Rejected: a header with no terminating zero, an empty action ("@x") or an empty path
    // ("add@").
    if (headerEnd < 0 || at <= 0 || at + 1 >= header.size())
        return std::nullopt;

    Uevent event;
    event.action = header.first(at).toByteArray();
    event.devpath = header.sliced(at + 1).toByteArray();
    qsizetype pos = headerEnd + 1;
    while (pos < message.size()) {
        qsizetype end = message.indexOf('\0', pos);
        // A final field without a trailing zero still counts, running to the end of the message.
        if (end < 0)
            end = message.size();
        const QByteArrayView field = message.sliced(pos, end - pos);
        // An ACTION= field replaces the header's action, and a later duplicate field wins over an
        // earlier one.
        if (field.startsWith("ACTION="))
            event.action = field.sliced(7).toByteArray();
        else if (field.startsWith("SUBSYSTEM="))
            event.subsystem = field.sliced(10).toByteArray();
        pos = end + 1;
    }
    return event;
}

bool isDeviceChangeUevent(QByteArrayView message)
{
    const std::optional<Uevent> event = parseUevent(message);
    if (!event)
        return false;
    const bool addOrRemove = event->action == "add" || event->action == "remove";
    const bool hidOrUsb = event->subsystem == "hidraw" || event->subsystem == "usb";
    return addOrRemove && hidOrUsb;
}

} // namespace r8
