/*
 * Checks that the device line keeps the server's exact format, double blank included;
 * getDeviceModel() runs first so that text() reports a real memory size.
 */
#include <gtest/gtest.h>

#include "core/Common.h"
#include "net/DeviceModel.h"

TEST(DeviceModel, TextKeepsTheServersSpacing)
{
    EXPECT_EQ(DeviceModel::format(QStringLiteral("OFFICE-PC"), 8, 16234), u"Windows OFFICE-PC -  core:8- ram:16234");

    Common::getDeviceModel();
    const QString text = DeviceModel::text();
    EXPECT_TRUE(text.startsWith(u"Windows ")) << text.toStdString();
    EXPECT_TRUE(text.contains(u" -  core:")) << text.toStdString();
    EXPECT_FALSE(text.endsWith(u"ram:0")) << text.toStdString();
}
