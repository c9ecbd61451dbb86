#pragma once
// What the element dialogs and the positioning stage hand each other about
// the element being placed.  The dialog fills it before opening the stage;
// the stage reads and writes only this of it, and the dialog reads back
// whether a placement was confirmed.

namespace ostrivane::model {

struct PassageScene {
  int IndexActSauve = 0;  // the element's Act.Index while the stage runs
  int LignePosi2 = 0, ColonnePosi2 = 0;  // its cell
  int IndexPosi2 = -1;  // its index in <page>.Jou
  bool ApercuPosi2 = false;  // open the stage as a preview
  bool PosiModifie = false;  // the author confirmed a placement
};

}  // namespace ostrivane::model
