#pragma once
// What the byte fields' reader (FyxCheckedBase64.cpp) notes about a reply, for the connection
// that hands it over as its context's user data.
struct SFyxReplyCheck {
    // A byte field held a character outside the base64 alphabet.
    bool badBytes = false;
};
