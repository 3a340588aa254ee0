#pragma once

/** One delay line of the reverb: a 16384-sample ring with a fixed feedback tap and a
    slowly modulated output tap. Its positions, gain and oscillator live apart, side by side
    with those of the other lines (ReverbNetwork::LineStates). */
struct ReverbLine
{
    static constexpr int bufferSize = 16384;
    static constexpr int mask = bufferSize - 1;

    float buffer[bufferSize] = {};
    float length = 0.0f;   // delay in samples, a whole number
    double modRate = 0.0;  // radians per sample
    double modPhase = 0.0; // start phase, radians
};
