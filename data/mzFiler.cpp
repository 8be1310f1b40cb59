/*
 * Forwards integers and strings to the stream functions, so the filers share their format, limits
 * and errors.
 */
#include "data/mzFiler.h"

#include "data/mzDataStreams.h"

std::int32_t TmzReader::ReadInt() { return ReadStreamInt(*FStream); }
std::string TmzReader::ReadText() { return ReadStreamString(*FStream); }
void TmzWriter::WriteInt(std::int32_t AValue) { WriteStreamInt(*FStream, AValue); }
void TmzWriter::WriteText(std::string_view AText) { WriteStreamString(*FStream, AText); }
