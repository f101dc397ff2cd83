#include "platform/desktop/textsender.h"

TextSender::~TextSender() = default;
