#pragma once

#include <string>

namespace refserver {

// What the maker sets on the server; the test hooks change it.
struct ServerSettings {
    int sessionLimit = 5;      // devices one user may be logged in on at once
    int minimumVersion = 0;    // an app below this version code is told to update
    std::string messageToShow; // `massage_to_show` of every sign-in and sign-up
    int pageSize = 500;        // rows of one download page
    int newestVersion = 0;     // the newest app version code on offer; 0: none
    std::string updateLink;    // where the installer of the newest version is
    std::string apiHelpLink;   // the help on the programming interface; empty: none
};

} // namespace refserver
