#include "StandardControls.h"

#include "CButton.h"
#include "CComboBox.h"
#include "CEdit.h"
#include "CListBox.h"
#include "CListCtrl.h"
#include "CRichEditCtrl.h"
#include "CScrollBar.h"
#include "CSliderCtrl.h"
#include "CStatic.h"
#include "CTabCtrl.h"
#include "CTreeCtrl.h"
#include "ControlRegistry.h"

void RegisterStandardControls()
{
    // The dialog owns each control object through the registry's pointer,
    // so the plain classes are registered (not OwnedByWindow).
    RegisterControlClass<CButton>(u"Button");
    RegisterControlClass<CStatic>(u"Static");
    RegisterControlClass<CEdit>(u"Edit");
    RegisterControlClass<CComboBox>(u"ComboBox");
    RegisterControlClass<CListBox>(u"ListBox");
    RegisterControlClass<CListCtrl>(u"SysListView32");
    RegisterControlClass<CTreeCtrl>(u"SysTreeView32");
    RegisterControlClass<CScrollBar>(u"ScrollBar");
    RegisterControlClass<CTabCtrl>(u"SysTabControl32");
    RegisterControlClass<CSliderCtrl>(u"msctls_trackbar32");
    // The names of the first and the second rich-edit generation.
    RegisterControlClass<CRichEditCtrl>(u"RichEdit");
    RegisterControlClass<CRichEditCtrl>(u"RichEdit20A");
    RegisterControlClass<CRichEditCtrl>(u"RichEdit20W");
}
