#pragma once

#include <memory>

/** The mouse of the X display, moved and clicked through the XTest extension: the server sends
    the windows under it the same events a person's mouse makes. Kept apart from the
    framework's headers, which Xlib's macros would clash with. */
class XTestPointer
{
public:
    /** Opens its own connection to the display in DISPLAY; isAvailable() tells whether it did
        and whether the server has the extension. */
    XTestPointer();
    ~XTestPointer();

    bool isAvailable() const;

    /** Screen coordinates, in pixels. */
    void moveTo (int x, int y);
    void pressLeftButton();
    void releaseLeftButton();

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
};
