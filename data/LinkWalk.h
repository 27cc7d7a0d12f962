#pragma once

#include <QString>

// Where a name leads through its links, followed as the system follows
// them: a link's target is read from the folder the link really lies in, so
// a relative target counts from there even when a link led to that folder.
// The system gives up after 40 links; so does the walk, and it knows a loop
// as soon as it comes back to a link it has passed.
struct LinkWalk {
    enum class End {
        Found,         // something is there: path is it, free of links
        Missing,       // the last name is not there, its folder is
        FolderMissing, // stop: a folder on the way is not there
        NotAFolder,    // stop: a file stands where a folder is looked for
        Loop,          // stop: the links lead round in a loop, or too deep
        Refused,       // stop: a folder on the way may not be looked into
    };
    End end = End::Found;
    // The place the system looks at: free of links up to where the walk
    // stopped, the rest as the links name it.
    QString path;
    // Where the walk stopped: the folder not there, the file in the way, the
    // link of the loop, the folder refused. Empty for Found and Missing.
    QString stop;
    int links = 0; // the links followed on the way
    int error = 0; // the system's error for Refused
};

LinkWalk LinkWalkOf(const QString& path);
