#pragma once

/** One delay line of the reverb: a 16384-sample ring with a fixed feedback tap and a
    slowly modulated output tap. Positions only ever decrease, so writeIndex + d holds
    the sample written d steps ago. */
struct ReverbLine
{
    static constexpr int bufferSize = 16384;
    static constexpr int mask = bufferSize - 1;

    float buffer[bufferSize] = {};
    int writeIndex = 0;  // where this step's input goes
    int readIndex = 0;   // feedback tap, always length samples behind writeIndex
    float gain = 0.0f;   // feedback gain
    float modFrac = 0.0f; // fractional part of this step's modulation offset
    float length = 0.0f; // delay in samples, a whole number
    int modInt = 0;      // whole part of this step's modulation offset
    double modCoef = 0.0; // 2 cos (modRate)
    double modY1 = 0.0;  // oscillator: current value
    double modY2 = 0.0;  // oscillator: previous value
    double modRate = 0.0;  // radians per sample
    double modPhase = 0.0; // start phase, radians
};
