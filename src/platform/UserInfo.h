// A server address as it may be shown: without the user name and password it may carry.
#pragma once

#include <QString>

// "ftp://bob:s3cret@host:21/dir" becomes "ftp://host:21/dir", "bob@host" becomes "host"; an
// address without user information comes back as it is.
QString withoutUserInfo(const QString& server);
