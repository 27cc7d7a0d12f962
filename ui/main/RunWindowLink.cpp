/*
 * Defines the link's defaulted destructor out of line.
 */
#include "ui/main/RunWindowLink.h"

RunWindowLink::~RunWindowLink() = default;
