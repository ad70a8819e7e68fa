#pragma once

#include <string>
#include <string_view>

// "cookie.dat" in the documents folder: the session cookie text, protected for the current user.

std::string SessionFilePath();

// The reading rule: the unprotected bytes, or the file's own bytes when they do not unprotect
// for this user (a plain file), taken as text up to the first zero byte; empty without a file.
// Only a regular file of at most a MiB is read; anything else reads as empty.
std::string ReadSessionText();

// Whether a cookie text is a session: it holds "token" (case-sensitive).
bool HoldsSession(std::string_view cookieText);

// Whether the file's text holds a session.
bool HasSavedSession();

// The writing rule: protects the cookie text and replaces the file whole, readable by the user
// alone: written under a temporary name, flushed to the disk and renamed into place (the folder
// flushed after), so a crash or a power cut keeps the old session or the new one, and a link or
// pipe of that name is replaced, never written through. Never writes the cookie in the clear;
// false on any failure.
bool WriteSessionFile(const std::string& cookieText);
