#pragma once
// Turns wheel deltas into whole notches. A classic wheel sends 120 per notch; high-resolution wheels
// and touchpads send many small deltas, which add up here until they make a notch, so that a slow
// turn moves as far as a fast one.

class WheelNotches {
public:
    // One notch of a classic wheel (Qt's angle delta, eighths of a degree).
    static constexpr int kNotch = 120;

    // Adds a vertical delta and returns the whole notches it completes, positive away from the user;
    // what is left of a notch is kept for the next delta in the same direction.
    int add(int delta);
    // The part of a notch gathered so far.
    int pending() const { return fPending; }

private:
    int fPending = 0;
};
