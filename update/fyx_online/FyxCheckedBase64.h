#pragma once
// The byte fields' reader (FyxCheckedBase64.cpp) tells the connection through this hook that a
// byte field held a character outside the base64 alphabet. Connections install it; every
// runtime context of the binding is a connection.
struct soap;

#include <vector>

extern void (*g_fyxBadBase64Hook)(struct soap* context);

// The reader's ways through a run of plain text: quad by quad, or 16 or 32 characters at once
// with the processor's vector instructions (SSSE3, AVX2). Each reads the same bytes and refuses
// the same characters; the reader takes the widest way the processor has.
enum class EFyxBase64Path { Quads, Sixteen, ThirtyTwo };
// The ways this processor has, Quads first.
std::vector<EFyxBase64Path> FyxBase64PathsOfThisProcessor();
EFyxBase64Path FyxBase64Path();
// Takes another of the processor's ways (the decoder's tests try each); false when it has none such.
bool FyxUseBase64Path(EFyxBase64Path path);
