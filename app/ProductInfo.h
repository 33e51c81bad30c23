#pragma once

#include <QString>

// The maker's identity is fixed at build time (MARKVELL_MAKER_DOMAIN, MARKVELL_WEB_HOST).
inline QString makerDomain()
{
    return QStringLiteral(MARKVELL_MAKER_DOMAIN);
}

inline QString makerWebHost()
{
    return QStringLiteral(MARKVELL_WEB_HOST);
}

// The product's web page: user guide and support.
inline QString productPageUrl()
{
    return QStringLiteral("https://") + makerWebHost() + QStringLiteral("/markvell/");
}

inline QString productVersion()
{
    return QStringLiteral("1.1.0");
}
