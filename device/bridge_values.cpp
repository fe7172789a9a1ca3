/*
 * Converts device bytes into scene integers and stored settings into unsigned values, and cuts
 * fixed-length windows out of scene lists, padding them with 0.
 */
#include "bridge_values.h"

namespace r8::bridge {

QVariantList fromBytes(const uchar* bytes, int count)
{
    QVariantList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out.append(int(bytes[i]));
    return out;
}

QVariantList unsignedList(const QVariantList& stored)
{
    QVariantList out;
    out.reserve(stored.size());
    for (const QVariant& element : stored)
        out.append(element.toUInt());
    return out;
}

QVariantList slice(const QVariantList& list, int from, int count)
{
    QVariantList out;
    out.reserve(count);
    // list.value gives 0 for any index outside the list, including a negative from.
    for (int i = from; i < from + count; ++i)
        out.append(list.value(i, 0));
    return out;
}

} // namespace r8::bridge
