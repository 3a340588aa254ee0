#pragma once

#include <memory>
#include <vector>

/** The X display as a person uses it: its mouse, moved and clicked through the XTest extension
    (the server sends the windows under it the same events a real mouse makes), and what it
    shows. Kept apart from the framework's headers, which Xlib's macros would clash with. */
class XTestScreen
{
public:
    /** Opens its own connection to the display in DISPLAY; isAvailable() tells whether it did
        and whether the server has the extension. */
    XTestScreen();
    ~XTestScreen();

    bool isAvailable() const;

    /** Screen coordinates, in pixels. */
    void moveTo (int x, int y);
    void pressLeftButton();
    void releaseLeftButton();

    /** The escape key pressed and released, for the window that has the keyboard's focus. */
    void tapEscapeKey();

    /** Whether the window that has the keyboard's focus covers a point of the screen. */
    bool focusIsAt (int x, int y);

    /** The colour shown at a point of the screen, as 0xRRGGBB. */
    unsigned int colourAt (int x, int y);

    /** The whole screen at once, as 0xRRGGBB colours row by row. */
    struct Shot
    {
        int width = 0, height = 0;
        std::vector<unsigned int> colours;

        unsigned int at (int x, int y) const { return colours[(size_t) (y * width + x)]; }
    };
    Shot capture();

    /** The colours shown in a rectangle of the screen, row by row, as 0xRRGGBB (none when the
        rectangle is not all on the screen). */
    std::vector<unsigned int> coloursIn (int x, int y, int width, int height);

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
};
