#pragma once

// Who made the program and which version it is. The maker's identity is a setting of
// whoever builds the installation (MARKVELL_MAKER_DOMAIN, MARKVELL_WEB_HOST); the
// version is the project's own.

#include <QString>

QString makerDomain();
QString makerWebHost();

// The product's web page: user guide and support.
QString productPageUrl();

QString productVersion();
