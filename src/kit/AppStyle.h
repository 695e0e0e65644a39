#pragma once

// The look of the toolkit widgets that no control of ours draws: scroll bars (thin, no
// arrows, light on the dark dialogs and sheets, following the theme on pages) and
// tooltips (the dialogs' dark box). Colours are read when it is applied.
class AppStyle {
public:
    static void apply();
};
