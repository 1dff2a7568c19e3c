#pragma once

// The browser has no fontconfig and no installed fonts. This stand-in gives the text
// rasteriser what a machine without fonts would: no configuration, so every look-up of a font
// by family name finds nothing and says so in the log.

using FcChar8 = unsigned char;
struct FcConfig;
struct FcPattern;
enum FcResult { FcResultMatch, FcResultNoMatch };
enum FcMatchKind { FcMatchPattern };

#define FC_FAMILY "family"
#define FC_FILE "file"
#define FC_INDEX "index"

inline FcConfig* FcInitLoadConfigAndFonts() {
    return nullptr;
}
inline void FcConfigDestroy(FcConfig*) {}
inline FcPattern* FcPatternCreate() {
    return nullptr;
}
inline void FcPatternDestroy(FcPattern*) {}
inline bool FcPatternAddString(FcPattern*, const char*, const FcChar8*) {
    return false;
}
inline bool FcConfigSubstitute(FcConfig*, FcPattern*, FcMatchKind) {
    return false;
}
inline void FcDefaultSubstitute(FcPattern*) {}
inline FcPattern* FcFontMatch(FcConfig*, FcPattern*, FcResult* result) {
    *result = FcResultNoMatch;
    return nullptr;
}
inline FcResult FcPatternGetString(const FcPattern*, const char*, int, FcChar8**) {
    return FcResultNoMatch;
}
inline FcResult FcPatternGetInteger(const FcPattern*, const char*, int, int*) {
    return FcResultNoMatch;
}
