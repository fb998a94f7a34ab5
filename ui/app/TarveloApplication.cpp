/*
 * Does its setup in the constructor, so windows made later get the style and accessible
 * interfaces.
 */
#include "ui/app/TarveloApplication.h"

#include "ui/app/AccessibleFactory.h"
#include "ui/platform/VisualStyle.h"

TTarveloApplication::TTarveloApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Tarvelo"));
  ApplyVisualStyle(*this);
  InstallAccessibleFactory();
}
