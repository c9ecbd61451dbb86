#pragma once
// What every dialog of the editor does the same way: F1 opens its help page,
// showing it runs its FormActivate, and Escape, the close box and reject()
// run its Cancel.  A dialog says how it differs through its Cadre and
// overrides the handlers it has.
#include <QDialog>

namespace ostrivane::dialogs {

class DialogueBase : public QDialog {
  Q_OBJECT
 public:
  enum class Activation {
    Ouverture,      // at each show the program asks for, not at a restore by the window system
    Affichage,      // at every show
    PremiereFois,   // at the first show only
  };
  struct Cadre {
    Activation activation = Activation::Ouverture;
    bool centre = false;          // centred on the screen at each show, before its activation
    bool aideSurEnfants = false;  // F1 caught before the focused control sees it
    bool echapAnnule = true;      // false: Escape does nothing
    int resultatAnnule = QDialog::Rejected;  // the modal result of the default Cancel
  };

  explicit DialogueBase(QWidget* owner);
  DialogueBase(QWidget* owner, const Cadre& cadre, Qt::WindowFlags flags = {});

  virtual void FormActivate() {}
  // Escape, the close box and the Cancel buttons that call it all end here.
  void reject() override;

 protected:
  // What F1 does; nothing by default.
  virtual void ouvreAide() {}
  // The dialog's Cancel: by default it closes with resultatAnnule.
  virtual void annule();
  // Once, at the first activation, before FormActivate.
  virtual void premiereActivation() {}

  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Cadre cadre_;
  bool active_ = false;
};

}  // namespace ostrivane::dialogs
