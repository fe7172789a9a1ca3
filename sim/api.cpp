/*
 * Exposes the simulator's public C++ functions, each forwarding to the single Model from
 * detail::Model::instance(), the same object the hidapi entry points use, so a test's calls and
 * the program's hidapi calls act on one shared state. Its only logic of its own maps Iface to the
 * model's interface numbers and gives Device, Iface and Kind their printable names.
 */
#include "model.h"

// The C++ API: thin forwarding to the one model.

namespace r8sim {

namespace {
detail::Model& model()
{
    return detail::Model::instance();
}
int ifaceNumber(Iface i)
{
    // Any value other than Iface::Cmd is treated as the notify interface.
    return i == Iface::Cmd ? detail::cmdInterface : detail::notifyInterface;
}
} // namespace

void reset()
{
    model().reset();
}
void configureFromEnvironment()
{
    model().configureFromEnvironment();
}
void attach(Device d)
{
    model().attach(d);
}
void detach(Device d)
{
    model().detach(d);
}
bool attached(Device d)
{
    return model().attached(d);
}
void setSecrecyCode(Device d, const std::string& code)
{
    model().setSecrecyCode(d, code);
}
void setFault(Device d, Fault f)
{
    model().setFault(d, f);
}
void addListing(unsigned short vid, unsigned short pid, unsigned short usagePage,
                unsigned short usage, const std::string& path)
{
    model().addListing(vid, pid, usagePage, usage, path);
}
std::string path(Device d, Iface i)
{
    return model().path(d, ifaceNumber(i));
}
void pushNotify(Device d, std::vector<uint8_t> report)
{
    model().pushNotify(d, std::move(report));
}
std::vector<WireEntry> wire()
{
    return model().wire();
}
void clearWire()
{
    model().clearWire();
}
std::vector<Command> commands()
{
    return model().commands();
}
void clearCommands()
{
    model().clearCommands();
}
std::vector<std::string> violations()
{
    return model().violations();
}
void clearViolations()
{
    model().clearViolations();
}
int openHandles()
{
    return model().openHandles();
}
MouseMemory mouse(Device d)
{
    return model().mouse(d);
}
void setMouse(const MouseMemory& m, Device d)
{
    model().setMouse(m, d);
}
KeyboardMemory keyboard()
{
    return model().keyboard();
}
void setKeyboard(const KeyboardMemory& k)
{
    model().setKeyboard(k);
}
void setSensorType(uint8_t type)
{
    model().setSensorType(type);
}
void setLogoLedWorks(bool works)
{
    model().setLogoLedWorks(works);
}
void setDpiStageCount(uint8_t count)
{
    model().setDpiStageCount(count);
}
void setFirmwareVersion(uint8_t major, uint8_t minor)
{
    model().setFirmwareVersion(major, minor);
}

const char* name(Device d)
{
    return detail::traits(d).name;
}
const char* name(Iface i)
{
    // Same split as ifaceNumber: everything but Cmd prints as "notify"; wireLine writes these
    // strings into each line's "iface" field.
    return i == Iface::Cmd ? "cmd" : "notify";
}
const char* name(Kind k)
{
    // wireLine writes these names into the "kind" field of each wire line.
    switch (k) {
    case Kind::FeatureOut:
        return "feature_out";
    case Kind::FeatureIn:
        return "feature_in";
    case Kind::Output:
        return "output";
    case Kind::Input:
        return "input";
    }
    // Reached only for a value outside the four enumerators; the empty name avoids falling off the
    // end of a non-void function.
    return "";
}

} // namespace r8sim
