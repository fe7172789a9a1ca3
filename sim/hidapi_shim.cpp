/*
 * Answers hidapi's C entry points from the simulated devices. Almost every function hands its
 * arguments straight to the Model singleton, which holds the devices' state. hid_exit does
 * nothing, and hid_free_enumeration walks the list itself, freeing each node through
 * freeDeviceInfo. Because the signatures match hidapi's, the program's calls reach this model
 * unchanged.
 */
#include "model.h"

#include <cstdlib>

// The hidapi functions the program calls, answered by the simulated devices. Signatures are
// those of the system's hidapi.h, so the same object code stands in for libhidapi whether it is
// linked statically into a test or preloaded into the program.

using r8sim::detail::Model;

extern "C" {

int HID_API_EXPORT HID_API_CALL hid_init(void)
{
    Model::instance().touch();
    // Always succeeds. hid_exit likewise only returns 0, so an init/exit pair never resets the
    // model.
    return 0;
}

int HID_API_EXPORT HID_API_CALL hid_exit(void)
{
    return 0;
}

struct hid_device_info HID_API_EXPORT* HID_API_CALL hid_enumerate(unsigned short vendor_id,
                                                                  unsigned short product_id)
{
    return Model::instance().enumerate(vendor_id, product_id);
}

void HID_API_EXPORT HID_API_CALL hid_free_enumeration(struct hid_device_info* devs)
{
    // Releases the list from hid_enumerate node by node, reading next before each node is freed; a
    // null list does nothing.
    while (devs != nullptr) {
        hid_device_info* next = devs->next;
        r8sim::detail::freeDeviceInfo(devs);
        devs = next;
    }
}

HID_API_EXPORT hid_device* HID_API_CALL hid_open_path(const char* path)
{
    return Model::instance().open(path);
}

struct hid_device_info HID_API_EXPORT* HID_API_CALL hid_get_device_info(hid_device* dev)
{
    return Model::instance().deviceInfo(dev);
}

int HID_API_EXPORT HID_API_CALL hid_set_nonblocking(hid_device* dev, int nonblock)
{
    return Model::instance().setNonblocking(dev, nonblock);
}

int HID_API_EXPORT HID_API_CALL hid_send_feature_report(hid_device* dev, const unsigned char* data,
                                                        size_t length)
{
    return Model::instance().sendFeature(dev, data, length);
}

int HID_API_EXPORT HID_API_CALL hid_get_feature_report(hid_device* dev, unsigned char* data,
                                                       size_t length)
{
    return Model::instance().getFeature(dev, data, length);
}

int HID_API_EXPORT HID_API_CALL hid_write(hid_device* dev, const unsigned char* data, size_t length)
{
    return Model::instance().write(dev, data, length);
}

int HID_API_EXPORT HID_API_CALL hid_read_timeout(hid_device* dev, unsigned char* data,
                                                 size_t length, int milliseconds)
{
    // Any negative timeout becomes -1, hidapi's value for waiting indefinitely, so the model sees
    // only -1 or a non-negative wait.
    return Model::instance().read(dev, data, length, milliseconds < 0 ? -1 : milliseconds);
}

int HID_API_EXPORT HID_API_CALL hid_read(hid_device* dev, unsigned char* data, size_t length)
{
    // Passes nullopt rather than -1, so the model can tell plain hid_read apart from
    // hid_read_timeout with -1.
    return Model::instance().read(dev, data, length, std::nullopt);
}

void HID_API_EXPORT HID_API_CALL hid_close(hid_device* dev)
{
    Model::instance().close(dev);
}

HID_API_EXPORT const wchar_t* HID_API_CALL hid_error(hid_device* dev)
{
    return Model::instance().error(dev);
}

} // extern "C"
