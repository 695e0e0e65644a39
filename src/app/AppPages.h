#pragma once

// The app's map of pages: fills every role of MyNavi::knownPages() that nobody has filled
// yet (a test may put its own page in a role first). Each page, once built, adds its
// role here; openers show an entry only for a filled role. It also gives the sync its
// overlay and failure dialog.
class AppPages {
public:
    static void install();
};
