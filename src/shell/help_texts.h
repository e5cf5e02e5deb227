// The texts of the help panel: one header and message per help operation.
//
// Owns: the constant table of help, warning and error texts, in panel order.
// Must not touch: the panel itself (showing, sliding); callers look a text up and display it.
#pragma once

#include <span>
#include <string_view>

namespace tv {

/// One entry of the help panel: the operation that shows it, its header and its message.
struct HelpText {
    std::string_view operation, header, message;
};

/// All 25 help texts, in the order of the panel's operations.
std::span<const HelpText> help_texts();

/// The text shown by `operation` (e.g. "angletoobig"), or nullptr for an unknown name.
/// Messages this version adds for results the classic texts do not cover.
std::span<const HelpText> added_help_texts();

const HelpText* find_help_text(std::string_view operation);

} // namespace tv
