#pragma once
// The few functions of the ALSA runtime (libasound.so.2) that the sound device uses,
// loaded when the program runs so that building needs no ALSA development files.

namespace quintok {

struct AlsaPcmHandle;  // ALSA's snd_pcm_t, never looked into

struct AlsaLibrary {
    // Values of ALSA's enums and flags, as its API documents them.
    static constexpr int kStreamPlayback = 0;
    static constexpr int kOpenNonBlocking = 1;
    static constexpr int kFormatS16LittleEndian = 2;
    static constexpr int kFormatS16BigEndian = 3;
    static constexpr int kAccessReadWriteInterleaved = 3;

    using ErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);

    int (*pcm_open)(AlsaPcmHandle** pcm, const char* name, int stream, int mode);
    int (*pcm_set_params)(AlsaPcmHandle* pcm, int format, int access, unsigned channels,
                          unsigned rate, int soft_resample, unsigned latency_microseconds);
    long (*pcm_writei)(AlsaPcmHandle* pcm, const void* buffer, unsigned long frames);
    int (*pcm_recover)(AlsaPcmHandle* pcm, int error, int silent);
    int (*pcm_start)(AlsaPcmHandle* pcm);
    int (*pcm_drop)(AlsaPcmHandle* pcm);
    int (*pcm_close)(AlsaPcmHandle* pcm);
    int (*lib_error_set_handler)(ErrorHandler handler);
};

// Loads the runtime once per process and silences its error messages before anything
// else can call it. Null when the library or one of its functions is missing.
const AlsaLibrary* LoadAlsaLibrary();

}  // namespace quintok
