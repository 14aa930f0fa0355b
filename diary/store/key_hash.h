#pragma once
#include <cstddef>

// The diary's key is never stored: the key field of the settings record holds either the no-key
// marker or this text, made from the key with PBKDF2-HMAC-SHA-256 over its UTF-16LE units:
//     "PBKDF2-HMAC-SHA256$<iterations>$<salt in hex>$<digest in hex>"
// It is always longer than any key the dialogs take, so it never equals a typed key, the marker
// or a key kept in clear by an older version.

// Longest key, in characters, that the key dialogs take.
constexpr int kMaxKeyLength = 260;

// Iterations of new hashes: one hash of a short key takes about 50 ms (see key_hash_bench).
constexpr unsigned long kKeyHashIterations = 54000;
// A stored hash is taken only with a count in this range, around what the diary writes.
constexpr unsigned long kFewestKeyHashIterations = 10000;
constexpr unsigned long kMostKeyHashIterations = 1000000;
static_assert(kKeyHashIterations >= kFewestKeyHashIterations && kKeyHashIterations <= kMostKeyHashIterations);

// What the key field of a stored record, width units wide, holds.
enum class KeyFieldKind {
    noKey,    // the no-key marker, or only NULs
    hash,     // a hash in the form above, followed only by NULs
    clearKey, // 1 to kMaxKeyLength printable characters followed only by NULs, as an older
              // version kept the key
    damaged,  // anything else, such as the start of a hash cut by a NUL: not the diary's
};
KeyFieldKind KindOfKeyField(const wchar_t *field, size_t width);

// Puts the hash of the key, with a new random salt, into the field. False when the platform's
// cryptography fails or the field is too small; the field is then unchanged.
bool HashKey(const wchar_t *key, wchar_t *field, size_t fieldSize);

// True when the field holds a hash in the form above, with an iteration count in range.
bool IsKeyHash(const wchar_t *field);

// True when the typed text is the key whose hash the field holds, character for character.
bool KeyMatches(const wchar_t *field, const wchar_t *typed);

// A field that is neither the no-key marker nor a hash holds a key in clear, as an older version
// wrote it: it gets that key's hash, and the clear text is wiped. False when hashing fails; the
// field is then unchanged.
bool SealKeyField(wchar_t *field, size_t fieldSize);
