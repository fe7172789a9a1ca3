/*
 * Holds the sixteen key positions' four-byte entries and their defaults, and turns them into the
 * nested lists and the flat byte list the page and back end use. Every change of an entry goes
 * through store, which bumps the revision and emits matrixChanged; setPosition, resetPosition and
 * releaseMacro also mark the page unsaved, while loadPosition leaves it saved. The macro lists
 * (names, slots, counts, readable) are kept index-parallel by setMacroFiles. assignMacro and
 * releaseStaleMacros match files' slots against the slots the matrix plays, and m_pendingRelease
 * carries names freed inside assignMacro until the page asks for them.
 */
#include "key_page_model.h"

#include <algorithm>
#include <utility>

namespace enc = r8::encodings;

namespace {

// Widens the four entry bytes to ints, the list form QML reads and writes.
QList<int> listOf(const enc::KeyEntry& entry)
{
    return {entry[0], entry[1], entry[2], entry[3]};
}

// One [b0, b1, b2, b3] list per position in position order, each wrapped as a QVariant so QML
// receives a list of lists.
QVariantList variantsOf(const enc::KeyMatrix& matrix)
{
    QVariantList out;
    for (const enc::KeyEntry& e : matrix)
        out.append(QVariant::fromValue(listOf(e)));
    return out;
}

} // namespace

// Both the matrix and the defaults start as the built-in matrix, and the key-position list is
// built from no layout names until setLayout.
KeyPageModel::KeyPageModel(QObject* parent)
    : QObject(parent), m_matrix(enc::builtInKeyMatrix()), m_defaults(enc::builtInKeyMatrix()),
      m_keys(enc::keyPositions({}))
{
}

void KeyPageModel::setUnsaved(bool unsaved)
{
    // Emits only on a real change, so bindings are not woken for a repeated value.
    if (m_unsaved == unsaved)
        return;
    m_unsaved = unsaved;
    emit unsavedChanged();
}

QVariantList KeyPageModel::defaultMatrix() const
{
    return variantsOf(m_defaults);
}

bool KeyPageModel::valid(int position)
{
    return position >= 0 && position < enc::kKeyPositions;
}

// Bumps the revision and emits even when the entry equals the old one; callers decide whether the
// page becomes unsaved.
void KeyPageModel::store(int position, const enc::KeyEntry& entry)
{
    m_matrix[std::size_t(position)] = entry;
    ++m_revision;
    emit matrixChanged();
}

QList<int> KeyPageModel::position(int position) const
{
    return valid(position) ? listOf(m_matrix[std::size_t(position)]) : QList<int>{};
}

void KeyPageModel::setPosition(int position, const QList<int>& bytes)
{
    if (!valid(position) || bytes.size() != 4)
        return;
    enc::KeyEntry entry{};
    for (int i = 0; i < 4; ++i)
        entry[std::size_t(i)] = uchar(bytes[i] & 0xFF);
    store(position, entry);
    setUnsaved(true);
}

QVariantList KeyPageModel::matrix() const
{
    return variantsOf(m_matrix);
}

QList<int> KeyPageModel::bytes() const
{
    const auto bytes = enc::matrixBytes(m_matrix);
    return QList<int>(bytes.begin(), bytes.end());
}

void KeyPageModel::loadDefaults(const QVariantList& stored)
{
    // Emits no matrixChanged: entries already shown keep their values until they are loaded or
    // reset.
    m_defaults = enc::matrixFromList(stored, enc::builtInKeyMatrix());
    emit defaultMatrixChanged();
}

void KeyPageModel::loadPosition(int position, const QVariantList& stored)
{
    if (!valid(position))
        return;
    // A damaged entry falls back to m_defaults, so loadDefaults has to run first for that fallback
    // to be the stored default and not the built-in one.
    store(position, enc::entryFromList(stored, m_defaults[std::size_t(position)]));
    setUnsaved(false);
}

void KeyPageModel::resetPosition(int position)
{
    if (!valid(position))
        return;
    store(position, m_defaults[std::size_t(position)]);
    setUnsaved(true);
}

void KeyPageModel::resetAll()
{
    // Each position is stored, signalled and marked unsaved one by one.
    for (int p = 0; p < enc::kKeyPositions; ++p)
        resetPosition(p);
}

void KeyPageModel::setLayout(const QStringList& layoutNames)
{
    m_keys = enc::keyPositions(layoutNames);
    emit keyPositionsChanged();
}

int KeyPageModel::indexOfPosition(int position) const
{
    // indexOf gives -1 for a position the list does not offer.
    return int(m_keys.positions.indexOf(position));
}

int KeyPageModel::positionAt(int index) const
{
    return m_keys.positions.value(index, -1);
}

bool KeyPageModel::isLastLeftButton(int position) const
{
    // Only a position that holds exactly kLeftButton can be the last left button.
    if (!valid(position) || m_matrix[std::size_t(position)] != enc::kLeftButton)
        return false;
    // Counts left buttons only over listed positions, so one at an unlisted position does not keep
    // this one from being the last.
    const auto lefts =
        std::count_if(m_keys.positions.cbegin(), m_keys.positions.cend(), [&](int p) {
            return valid(p) && m_matrix[std::size_t(p)] == enc::kLeftButton;
        });
    return lefts <= 1;
}

void KeyPageModel::setMacroFiles(const QStringList& names, const QVariantList& configs)
{
    m_macroNames.clear();
    m_macroSlots.clear();
    m_macroCounts.clear();
    m_macroReadable.clear();
    // Names and configs pair by index, but empty names are skipped, so a file's index in the four
    // member lists can be lower than its index in names; a missing config reads as an empty list.
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names.at(i).isEmpty())
            continue;
        const QVariantList config = configs.value(i).toList();
        m_macroNames << names.at(i);
        // A file starts with no slot, count 1 and unreadable, and stays so unless both stored
        // values parse.
        m_macroSlots << -1;
        m_macroCounts << 1;
        m_macroReadable << false;
        if (config.size() < 2)
            continue;
        const auto slot = enc::storedInt(config.at(0));
        const auto count = enc::storedInt(config.at(1));
        if (!slot.has_value() || !count.has_value())
            continue;
        m_macroReadable.last() = true;
        // A slot below -1 becomes -1; a count is clamped, so 70000 becomes kMaxMacroCount.
        m_macroSlots.last() = std::max(slot.value(), -1);
        m_macroCounts.last() = std::clamp(count.value(), 0, enc::kMaxMacroCount);
    }
    emit macroFilesChanged();
}

int KeyPageModel::macroFileOfSlot(int slot) const
{
    if (slot < 0 || slot >= enc::kMacroSlots)
        return -1;
    // The first file that holds the slot.
    return int(m_macroSlots.indexOf(slot));
}

int KeyPageModel::macroSlotOf(int file) const
{
    return m_macroSlots.value(file, -1);
}

int KeyPageModel::macroCountOf(int file) const
{
    return m_macroCounts.value(file, 1);
}

int KeyPageModel::assignMacro(int position, int file, int mode, int count)
{
    if (!valid(position))
        return -1;
    // Emptying the position first means usedMacroSlots below no longer counts its old slot, and
    // any early return leaves it empty and unsaved.
    setPosition(position, listOf(enc::kNoFunction));
    // The file the position played may hold a slot no position plays now: it gives it up
    // before the new file looks for one.
    m_pendingRelease << releaseStale(file);
    if (file < 0 || file >= m_macroNames.size() || !m_macroReadable.at(file))
        return -1;
    int slot = m_macroSlots.at(file);
    // A file without a usable slot takes one that no position plays; if macroCode rejects the mode
    // or slot, the position stays empty.
    if (slot < 0 || slot >= enc::kMacroSlots)
        slot = enc::freeMacroSlot(enc::usedMacroSlots(m_matrix));
    const auto entry = enc::macroCode(mode, slot);
    if (!entry)
        return -1;
    m_macroSlots[file] = slot;
    m_macroCounts[file] = std::clamp(count, 0, enc::kMaxMacroCount);
    setPosition(position, listOf(*entry));
    return slot;
}

bool KeyPageModel::releaseMacro(int position)
{
    if (!valid(position) || m_matrix[std::size_t(position)][0] != enc::KindMacro)
        return false;
    setPosition(position, listOf(enc::kNoFunction));
    return true;
}

QStringList KeyPageModel::releaseStaleMacros()
{
    // The list may have been read again from the back end since: it still names the slot.
    const QStringList pending = std::exchange(m_pendingRelease, {});
    for (const QString& name : pending) {
        const qsizetype file = m_macroNames.indexOf(name);
        if (file >= 0) {
            // Looked up by name because file indices may have changed since the name was queued.
            m_macroSlots[file] = -1;
            m_macroCounts[file] = 1;
        }
    }
    // keep -1 exempts no file; files reset just above now hold -1, which releaseStale skips.
    return pending + releaseStale(-1);
}

QStringList KeyPageModel::releaseStale(int keep)
{
    const QList<int> used = enc::usedMacroSlots(m_matrix);
    QStringList released;
    for (qsizetype i = 0; i < m_macroNames.size(); ++i) {
        // Skips the kept file, files with no slot, and files whose slot some position still plays.
        if (i == keep || m_macroSlots.at(i) < 0 || used.contains(m_macroSlots.at(i)))
            continue;
        m_macroSlots[i] = -1;
        m_macroCounts[i] = 1;
        released << m_macroNames.at(i);
    }
    return released;
}
