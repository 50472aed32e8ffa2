#include "json/Decoder.h"

namespace tavelin::json {

// Turns one snake_case key into camelCase by splitting its middle at underscores. The first piece
// is lower-cased whole and later ones get an upper-case first letter, so "Topics_Count" gives
// "topicsCount" and "a__b" gives "aB".
std::string_view convertKey(std::string_view key, std::string &out)
{
    // Leading and trailing underscores are kept as they are.
    std::size_t begin = 0;
    while (begin < key.size() && key[begin] == '_')
        ++begin;
    std::size_t end = key.size();
    while (end > begin && key[end - 1] == '_')
        --end;
    const std::string_view middle = key.substr(begin, end - begin);
    if (middle.find('_') == std::string_view::npos)
        return key; // one piece: unchanged

    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; };

    out.assign(key.substr(0, begin));
    bool first = true;
    std::size_t pos = 0;
    // Using <= lets the piece after the last '_' be read; pos then passes the end and the loop
    // stops.
    while (pos <= middle.size()) {
        std::size_t next = middle.find('_', pos);
        if (next == std::string_view::npos)
            next = middle.size();
        const std::string_view piece = middle.substr(pos, next - pos);
        for (std::size_t i = 0; i < piece.size(); ++i)
            out.push_back((!first && i == 0) ? upper(piece[i]) : lower(piece[i]));
        first = false;
        pos = next + 1;
    }
    out.append(key.substr(end));
    // The result views `out`, so it stays valid only while the caller keeps that string unchanged.
    return out;
}

} // namespace tavelin::json
