// Bank and program records of the VST 2 preset file format (.fxb/.fxp), as the VST3
// wrapper writes them to keep a VST 2 compatible state. Written from the public file
// layout: big-endian 32-bit fields, a 128-byte reserved area in banks, an opaque chunk
// of the given size at the end. The wrapper includes this inside its own namespace,
// so it must not include anything itself.
#pragma once

typedef int VstInt32;

#define cMagic           'CcnK'
#define fMagic           'FxCk'
#define bankMagic        'FxBk'
#define chunkPresetMagic 'FPCh'
#define chunkBankMagic   'FBCh'

struct fxProgram
{
    VstInt32 chunkMagic;  // 'CcnK'
    VstInt32 byteSize;    // size of this record minus chunkMagic and byteSize
    VstInt32 fxMagic;     // 'FxCk' or 'FPCh'
    VstInt32 version;
    VstInt32 fxID;        // the plug-in's unique ID
    VstInt32 fxVersion;
    VstInt32 numParams;
    char prgName[28];

    union
    {
        float params[1];
        struct
        {
            VstInt32 size;
            char chunk[1];
        } data;
    } content;
};

struct fxBank
{
    VstInt32 chunkMagic;  // 'CcnK'
    VstInt32 byteSize;    // size of this record minus chunkMagic and byteSize
    VstInt32 fxMagic;     // 'FxBk' or 'FBCh'
    VstInt32 version;
    VstInt32 fxID;        // the plug-in's unique ID
    VstInt32 fxVersion;
    VstInt32 numPrograms;
    VstInt32 currentProgram;
    char future[124];

    union
    {
        fxProgram programs[1];
        struct
        {
            VstInt32 size;
            char chunk[1];
        } data;
    } content;
};
