#pragma once
// A record file with what its reader keeps beside it: the record in hand and
// its index in the file.
#include "model/recordfile.h"

namespace ostrivane::model {

template <class R>
struct Curseur {
  RecordFile<R> Fichier;
  R Tampon;
  int Index = 0;
  static constexpr int Taille = R::Size;  // bytes of one record
};

}  // namespace ostrivane::model
