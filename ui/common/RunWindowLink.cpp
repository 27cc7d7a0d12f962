/*
 * Defines the interface's virtual destructor out of line, in one place.
 */
#include "ui/common/RunWindowLink.h"

RunWindowLink::~RunWindowLink() = default;
