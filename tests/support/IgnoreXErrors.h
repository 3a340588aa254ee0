#pragma once

#include <dlfcn.h>

/** Ignores X errors for the process, as a host application does. Without a window manager
    (a bare Xvfb) the framework asks for window-manager atoms that do not exist, and Xlib's
    default handler would end the process on the first such error. Call it before the
    framework opens its display. */
inline void ignoreXErrors()
{
    // The framework loads Xlib at run time; so do we, and share its error handler.
    using Handler = int (*) (void*, void*);
    using SetErrorHandler = Handler (*) (Handler);

    if (auto* xlib = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL))
        if (auto setErrorHandler = reinterpret_cast<SetErrorHandler> (dlsym (xlib, "XSetErrorHandler")))
            setErrorHandler ([] (void*, void*) { return 0; });
}
