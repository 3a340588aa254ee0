#pragma once

/** One person's engine record: its delay, oscillators, gains and delay-change fade. */
struct PersonState
{
    int currentDelay = 0;   // samples, in use
    int targetDelay = 0;    // samples, requested
    float delayFrac = 0.0f; // fractional part of this sample's modulated delay
    int readIndex = 0;      // ring position of this sample's integer delay
    float gain = 0.0f;
    float panLeft = 0.0f, panRight = 0.0f;
    float shiftSin = 0.0f, shiftCos = 0.0f;
    float shiftCoef = 0.0f;
    float pitchLfoSin = 0.0f, pitchLfoCos = 0.0f;
    float pitchLfoCoef = 0.0f;
    float delayLfoSin = 0.0f, delayLfoCos = 0.0f;
    float delayLfoCoef = 0.0f;
    float pitchModDepth = 0.0f;
    float delayModDepth = 0.0f; // samples
    float fade = 0.0f;
    float fadeStep = 0.0f;
};
