/*
 * Hands the parent to QWidget, which then owns the page.
 */
#include "UI/Activity.h"

Activity::Activity(QWidget* parent)
    : QWidget(parent)
{
}
