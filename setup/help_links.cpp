/*
 * Redirects help page links by finding a page name, walking back to the opening quote and
 * replacing what lies between.
 */
#include "help_links.h"

LinkRewrite RewriteLink(std::string &text, std::string_view pageName, std::string_view folderPart)
{
    size_t name = text.find(pageName);
    if (name == std::string::npos)
        return LinkRewrite::NotFound;
    size_t quote = name;
    do {
        if (quote == 0)
            return LinkRewrite::Invalid;
        --quote;
        if (text[quote] == '=')
            return LinkRewrite::Invalid;
    } while (text[quote] != '"');
    text.replace(quote + 1, name - quote - 1, folderPart);
    return LinkRewrite::Rewritten;
}

bool PointMainPageAt(std::string &text, std::string_view folder)
{
    // A page name that does not occur is accepted; only an invalid link stops the loop.
    for (std::string_view pageName : kSubPageNames) {
        if (RewriteLink(text, pageName, folder) == LinkRewrite::Invalid)
            return false;
    }
    return true;
}

LinkRewrite PointSubPageAt(std::string &text, std::string_view folder)
{
    std::string folderPart(folder);
    folderPart += '\\';
    // Without its leading backslash the name also matches a bare link: with folder \diary,
    // "vemo.htp" becomes "\diary\vemo.htp".
    return RewriteLink(text, kMainPageName.substr(1), folderPart);
}
