/*
 * Gives the interface's virtual destructor its one out-of-line definition.
 */
#include "ui/common/PerCarWindow.h"

PerCarWindow::~PerCarWindow() = default;
