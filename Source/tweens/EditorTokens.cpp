/*
 * Cuts a text at its "#" marks; Peek looks at the cursor, Next also moves it.
 */
#include "tweens/EditorTokens.h"

std::string EditorTokens::Peek() const
{
    if (AtEnd())
        return "";
    const std::size_t end = text.find('#', position);
    return text.substr(position, end == std::string::npos ? std::string::npos : end - position);
}

std::string EditorTokens::Next()
{
    std::string token = Peek();
    // The extra 1 skips the "#". A last token without one would push the cursor past the end,
    // hence the clamp.
    position += token.size() + 1;
    if (position > text.size())
        position = text.size();
    return token;
}
