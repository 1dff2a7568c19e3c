#pragma once

namespace pl {

// Which language the game speaks: the device's (the default), or one the player chose in the
// settings, kept in the saved progress.
enum class LanguageChoice { Device, Chinese, English };

// The choice kept; the device's when none is, or what is kept is not one of the choices.
LanguageChoice currentLanguageChoice();
// Keeps the choice; the game's texts follow it from the next label made.
void chooseLanguage(LanguageChoice choice);
// The choice after `choice`, in the order the settings step through them, back to the first.
LanguageChoice nextLanguageChoice(LanguageChoice choice);

}  // namespace pl
