/*
 * Holds one row for each of the 32 factory programs, in program order: its name plus the
 * whole-number settings the document tests read back through parameter ranges. The row at index n
 * must describe program n, because tests compare it with the document element at the same
 * position.
 */
#pragma once

// The whole-number settings of the 32 factory programs, as the tests expect them.

struct FactoryProgramRow
{
    // Compared with the program's currentName attribute.
    const char* name;
    // The parPopulation value times 60, truncated to int.
    int persons;
    // The parPersonSelected value times 60, truncated to int.
    int selectedPerson;
    // The parAxis value times 2: 0, 1 or 2.
    int axis;
    // True when parBassCut is stored as 1, false when it is stored as 0.
    bool bassCut;
};

// The length 32 is asserted against the document's child count.
inline constexpr FactoryProgramRow factoryProgramTable[32] {
    { "Many Monks", 50, 2, 0, false },       { "Thronged Hall", 32, 0, 0, false },
    { "Stadium Chant", 50, 0, 0, false },    { "Hello Planet!", 60, 0, 0, false },
    { "Alien Ripper", 35, 0, 0, false },     { "Bodiless Robot", 44, 0, 0, false },
    { "Busted Larynx", 40, 0, 0, true },     { "Choirish", 40, 0, 0, false },
    { "Descender", 45, 0, 1, false },        { "Evil Snake", 45, 0, 0, false },
    { "Fat Pack", 45, 0, 0, false },         { "Gated Layer", 10, 0, 0, false },
    { "Ghost Maker", 40, 0, 0, false },      { "Lost in the Wash", 45, 0, 0, false },
    { "Mental Breakage", 2, 0, 0, false },   { "Metal Ear Box", 35, 22, 0, true },
    { "Monster Pan", 45, 15, 0, false },     { "Mouse Delirium", 32, 0, 0, false },
    { "New species 1", 3, 0, 0, false },     { "New species 2", 60, 0, 0, false },
    { "Ocean Deep", 60, 0, 0, false },       { "Slow Mirror", 21, 20, 0, false },
    { "Spin up", 20, 0, 0, false },          { "Up Tilt", 13, 0, 0, false },
    { "Down Fire", 11, 5, 2, false },        { "Pouring", 17, 7, 0, false },
    { "Alien Vocal", 4, 3, 0, false },       { "Bearing Down", 6, 4, 1, false },
    { "Slap Happy", 14, 10, 0, true },       { "Complex Reflection", 27, 1, 0, true },
    { "Bubble Rap", 13, 0, 0, false },       { "Stir", 12, 7, 0, false },
};
