// The label a message box needs to show a text exactly as written.
#ifndef QOR_FORMSPP_MESSAGE_H
#define QOR_FORMSPP_MESSAGE_H

#include <string>

// The text with each line too wide for the screen broken (after a blank
// where the line has one, anywhere otherwise; no character dropped), and
// every '@' doubled so that none is read as a symbol. Measured in the
// message boxes' font; opens the display.
std::string formspp_message_label(const std::string& text);

#endif
