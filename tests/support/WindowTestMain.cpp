// The test main for suites that put windows on the screen: one framework initialiser for
// the process, and X errors ignored, as a host application does. Without a window manager
// (a bare Xvfb) the framework asks for window-manager atoms that do not exist, and Xlib's
// default handler would end the process on the first such error.

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <dlfcn.h>

namespace
{
int ignoreXError (void*, void*)
{
    return 0;
}

void ignoreXErrors()
{
    // The framework loads Xlib at run time; so do we, and share its error handler.
    using Handler = int (*) (void*, void*);
    using SetErrorHandler = Handler (*) (Handler);

    if (auto* xlib = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL))
        if (auto setErrorHandler = reinterpret_cast<SetErrorHandler> (dlsym (xlib, "XSetErrorHandler")))
            setErrorHandler (ignoreXError);
}
} // namespace

int main (int argc, char** argv)
{
    ignoreXErrors();
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
