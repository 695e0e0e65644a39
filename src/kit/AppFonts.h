#pragma once

// Registers the shipped Vazirmatn faces; they stand in for every font family the app names.
class AppFonts {
public:
    static void install();
    static const char* family() { return "Vazirmatn"; }
};
