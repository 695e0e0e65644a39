#include "kit/Activity.h"

Activity::Activity(QWidget* parent)
    : QWidget(parent)
{
}
