#include "browse/WheelNotches.h"

int WheelNotches::add(int delta) {
    // Turning the other way starts a new notch: what was gathered in the old direction is dropped,
    // or the first notch back would be partly spent undoing it.
    if ((delta > 0 && fPending < 0) || (delta < 0 && fPending > 0))
        fPending = 0;
    const long long total = (long long)fPending + delta;
    const long long notches = total / kNotch;
    fPending = int(total - notches * kNotch);
    return int(notches);
}
