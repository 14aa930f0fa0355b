#pragma once
#include <array>
#include <string>
#include <string_view>

// The help pages' links and how setup points them at the install folder. Pages are ANSI bytes;
// a link is the text between a double quote and a page name that follows it.

inline constexpr std::string_view kMainPageName = "\\vemo.htp";

// The seven further pages, in the order setup visits them.
inline constexpr std::array<std::string_view, 7> kSubPageNames = {
    "\\vemo_about.htp", "\\vemo_user1.htp", "\\vemo_user2.htp", "\\vemo_verup.htp",
    "\\vemo_limit.htp", "\\vemo_request.htp", "\\vemo_other.htp",
};

enum class LinkRewrite {
    NotFound,   // the page name does not occur: the text is unchanged
    Rewritten,  // the folder part of the link now holds the replacement
    Invalid,    // an '=' or the start of the text came before any double quote
};

// Replaces what lies between the first occurrence of pageName and the double quote before it.
LinkRewrite RewriteLink(std::string &text, std::string_view pageName, std::string_view folderPart);

// Points the main page's links to the seven pages into the folder; false when a link is invalid
// (the text may then be partly changed and must not be written).
bool PointMainPageAt(std::string &text, std::string_view folder);

// Points a further page's link back to the main page into the folder.
LinkRewrite PointSubPageAt(std::string &text, std::string_view folder);
