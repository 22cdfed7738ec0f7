#include "desktop/XSettingsReader.h"

#include "desktop/DesktopLog.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace desktop {

namespace {

template <class Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply> ReplyPtr<Reply> owned(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

// A settings block is a few kilobytes; this bounds what a broken manager could make us read.
constexpr std::uint32_t kMaxBlockWords = 256 * 1024;

} // namespace

XSettingsReader::XSettingsReader(xcb_connection_t* connection, int screen) : fConnection(connection) {
    if (!fConnection || xcb_connection_has_error(fConnection))
        return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(fConnection));
    for (int i = 0; screens.rem > 0 && i < screen; ++i)
        xcb_screen_next(&screens);
    if (screens.rem > 0)
        fRoot = screens.data->root;
    fSelection = internAtom(QByteArray("_XSETTINGS_S" + QByteArray::number(screen)).constData());
    fSettingsAtom = internAtom("_XSETTINGS_SETTINGS");
    fManagerAtom = internAtom("MANAGER");
}

std::uint32_t XSettingsReader::internAtom(const char* name) const {
    const auto cookie = xcb_intern_atom(fConnection, 0, std::uint16_t(qstrlen(name)), name);
    const auto reply = owned(xcb_intern_atom_reply(fConnection, cookie, nullptr));
    return reply ? reply->atom : std::uint32_t(XCB_ATOM_NONE);
}

bool XSettingsReader::findManager() {
    fManager = XCB_WINDOW_NONE;
    if (!fConnection || fSelection == XCB_ATOM_NONE)
        return false;
    const auto reply = owned(xcb_get_selection_owner_reply(
        fConnection, xcb_get_selection_owner(fConnection, fSelection), nullptr));
    fManager = reply ? reply->owner : std::uint32_t(XCB_WINDOW_NONE);
    return fManager != XCB_WINDOW_NONE;
}

std::optional<QByteArray> XSettingsReader::readBlock() const {
    if (fManager == XCB_WINDOW_NONE || fSettingsAtom == XCB_ATOM_NONE)
        return std::nullopt;
    const auto cookie =
        xcb_get_property(fConnection, 0, fManager, fSettingsAtom, fSettingsAtom, 0, kMaxBlockWords);
    xcb_generic_error_t* error = nullptr;
    const auto reply = owned(xcb_get_property_reply(fConnection, cookie, &error));
    if (error) {
        // The manager went away between finding it and reading it.
        qCDebug(lcDesktop) << "XSETTINGS block not readable, X error" << error->error_code;
        std::free(error);
        return std::nullopt;
    }
    if (!reply || reply->type != fSettingsAtom || reply->format != 8 || reply->bytes_after > 0)
        return std::nullopt;
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

void XSettingsReader::addEventMask(std::uint32_t window, std::uint32_t mask) const {
    // The mask is the connection's own for the window: or ours into it, never replace it.
    const auto attributes = owned(xcb_get_window_attributes_reply(
        fConnection, xcb_get_window_attributes(fConnection, window), nullptr));
    if (!attributes)
        return;
    const std::uint32_t wanted = attributes->your_event_mask | mask;
    if (wanted != attributes->your_event_mask)
        xcb_change_window_attributes(fConnection, window, XCB_CW_EVENT_MASK, &wanted);
}

void XSettingsReader::watch() {
    if (!fConnection || fRoot == XCB_WINDOW_NONE)
        return;
    addEventMask(fRoot, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    if (fManager != XCB_WINDOW_NONE)
        addEventMask(fManager, XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    xcb_flush(fConnection);
}

bool XSettingsReader::isSettingsEvent(const void* event) const {
    const auto* generic = static_cast<const xcb_generic_event_t*>(event);
    switch (generic->response_type & ~0x80) {
    case XCB_PROPERTY_NOTIFY: {
        const auto* notify = static_cast<const xcb_property_notify_event_t*>(event);
        return fManager != XCB_WINDOW_NONE && notify->window == fManager && notify->atom == fSettingsAtom;
    }
    case XCB_DESTROY_NOTIFY:
        return fManager != XCB_WINDOW_NONE &&
               static_cast<const xcb_destroy_notify_event_t*>(event)->window == fManager;
    case XCB_CLIENT_MESSAGE: {
        const auto* message = static_cast<const xcb_client_message_event_t*>(event);
        return message->window == fRoot && message->type == fManagerAtom && message->format == 32 &&
               message->data.data32[1] == fSelection;
    }
    default:
        return false;
    }
}

int screenOfDisplay(const QByteArray& display) {
    // host:display.screen
    const qsizetype colon = display.lastIndexOf(':');
    const qsizetype dot = display.indexOf('.', colon < 0 ? 0 : colon);
    if (colon < 0 || dot < 0)
        return 0;
    bool ok = false;
    const int screen = display.mid(dot + 1).toInt(&ok);
    return ok && screen >= 0 ? screen : 0;
}

} // namespace desktop
