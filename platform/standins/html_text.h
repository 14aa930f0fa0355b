#pragma once
#include <string>
#include <string_view>

// The readable text of an HTML page: tags dropped (block tags become line breaks), script and
// style contents dropped, white space collapsed as a browser would, common entities decoded.
std::wstring HtmlToText(std::wstring_view html);
