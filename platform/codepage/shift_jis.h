#pragma once
#include <windows.h>
#include <cstddef>
#include <string>

// The suite's text files are Shift-JIS (code page 932). Text goes into them unchanged or not at
// all: the variants other systems' input methods type for characters of the code page (U+301C
// for 〜, U+2212 for －, ...) are written as those characters, and a character the code page has
// no form for is refused, never written as "?" or as a look-alike. Reading needs no table: the
// code page's own conversion gives each byte its character.

// Converts as WideCharToMultiByte does for code page 932: a length of -1 takes a NUL-terminated
// text with its terminator; a capacity of 0 asks for the bytes needed. Returns the bytes written
// (or needed), or 0 with the error: ERROR_NO_UNICODE_TRANSLATION when a character has no form,
// ERROR_INSUFFICIENT_BUFFER, or ERROR_INVALID_PARAMETER.
int WideToShiftJis(const wchar_t *text, int length, char *target, int capacity);

// How many characters without a form NameUnstorableCharacters names at most.
constexpr int kNamedUnstorableCharacters = 3;

// Names the first characters of the text that have no Shift-JIS form, each once, joined by
// "、" (a surrogate pair is one character), for a message that asks the user to replace them.
// The names are cut to the capacity and always terminated; returns how many were named.
int NameUnstorableCharacters(const wchar_t *text, int length, wchar_t *names, size_t capacity);

// Whether the bytes are Shift-JIS text: no NUL byte, and every byte part of a character of the
// code page.
bool IsShiftJisText(const char *bytes, size_t size);

// The text of Shift-JIS bytes; false, with the text empty, when they are not Shift-JIS text.
bool ShiftJisToWide(const char *bytes, size_t size, std::wstring *text);
