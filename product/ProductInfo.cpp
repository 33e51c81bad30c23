/*
 * Returns texts fixed at compile time by build macros; the page address is put together from the
 * web host.
 */
#include "product/ProductInfo.h"

#include "product/BuildSettings.h"

QString makerDomain()
{
    return QStringLiteral(MARKVELL_MAKER_DOMAIN_TEXT);
}

QString makerWebHost()
{
    return QStringLiteral(MARKVELL_WEB_HOST_TEXT);
}

QString productPageUrl()
{
    return QStringLiteral("https://") + makerWebHost() + QStringLiteral("/markvell/");
}

QString productVersion()
{
    return QStringLiteral(MARKVELL_VERSION_TEXT);
}
