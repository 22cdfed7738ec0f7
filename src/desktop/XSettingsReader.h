#pragma once
// Reads the XSETTINGS of an X display through an xcb connection: the manager owns the selection
// _XSETTINGS_S<screen> and keeps the settings block in the _XSETTINGS_SETTINGS property of its
// window. The reader can also ask the server to report what changes the settings: a new block on
// the manager's window, a manager going, a new manager announcing itself on the root window.

#include <QByteArray>

#include <cstdint>
#include <optional>

struct xcb_connection_t;

namespace desktop {

class XSettingsReader {
public:
    // `connection` outlives the reader; `screen` is the X screen number.
    XSettingsReader(xcb_connection_t* connection, int screen);

    // Finds the manager anew; false when there is none.
    bool findManager();
    std::uint32_t manager() const { return fManager; }
    // The current manager's settings block; nullopt without a manager or a readable block.
    std::optional<QByteArray> readBlock() const;

    // Asks for the events that tell of a change: property changes and the end of the manager's
    // window, and the announcement of a new manager on the root window. Keeps the event mask the
    // connection already has on those windows (Qt's own, on its connection).
    void watch();
    // Whether `event` (an xcb_generic_event_t of this connection) may have changed the settings.
    bool isSettingsEvent(const void* event) const;

private:
    std::uint32_t internAtom(const char* name) const;
    void addEventMask(std::uint32_t window, std::uint32_t mask) const;

    xcb_connection_t* fConnection = nullptr;
    std::uint32_t fRoot = 0;
    std::uint32_t fSelection = 0;
    std::uint32_t fSettingsAtom = 0;
    std::uint32_t fManagerAtom = 0;
    std::uint32_t fManager = 0;
};

// The X screen number DISPLAY names (":0.1" is screen 1), 0 when it names none.
int screenOfDisplay(const QByteArray& display);

} // namespace desktop
