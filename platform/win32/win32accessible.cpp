#include "platform/win32/win32accessible.h"

#include "platform/win32/systemlibrary_p.h"
#include "platform/win32/widetext_p.h"

#include <array>
#include <string>

namespace quendral::platform::win32 {
namespace {

// The identifiers of the dynamic annotation, as oleacc.h declares them; defined
// here, since the program does not link the accessibility library that holds them.
constexpr CLSID accPropServicesClass{0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr IID accPropServicesInterface{0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr MSAAPROPID nameProperty{0x608d3df8, 0x8128, 0x4aa7, {0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91}};
constexpr MSAAPROPID descriptionProperty{0x4d48dfe4, 0xbd3f, 0x491f, {0xa6, 0x48, 0x49, 0x2d, 0x6f, 0x20, 0xc5, 0x88}};

bool isSelf(const VARIANT &child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

BSTR toBstr(const std::wstring &text)
{
    static const auto allocate = systemFunction<decltype(SysAllocStringLen)>(L"oleaut32.dll", "SysAllocStringLen");
    return allocate ? allocate(text.data(), static_cast<UINT>(text.size())) : nullptr;
}

/// Answers a question for a text: S_FALSE and no text when it is empty.
HRESULT answerText(const std::wstring &text, BSTR *answer)
{
    if (!answer) {
        return E_POINTER;
    }
    if (text.empty()) {
        *answer = nullptr;
        return S_FALSE;
    }
    *answer = toBstr(text);
    return *answer ? S_OK : E_OUTOFMEMORY;
}

std::wstring windowTextOf(HWND handle)
{
    const int length = GetWindowTextLengthW(handle);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(handle, text.data(), length + 1)));
    return text;
}

// A COM object is deleted by its own Release, never through its interface, whose
// destructor is therefore not virtual.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

/// An IAccessible that hands every question to the system's standard object of
/// the same window; the objects below answer some themselves.
class DelegatingAccessible : public IAccessible
{
public:
    DelegatingAccessible(HWND handle, IAccessible *standard)
        : m_handle(handle)
        , m_standard(standard)
    {
    }

    virtual ~DelegatingAccessible() { m_standard->Release(); }

    DelegatingAccessible(const DelegatingAccessible &) = delete;
    DelegatingAccessible &operator=(const DelegatingAccessible &) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void **object) override
    {
        if (!object) {
            return E_POINTER;
        }
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) || IsEqualIID(id, IID_IAccessible)) {
            *object = static_cast<IAccessible *>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_references)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&m_references);
        if (left == 0) {
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // Screen readers call the IAccessible methods directly; there is no type
    // library to dispatch through.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *, EXCEPINFO *, UINT *) override
    {
        return E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override { return m_standard->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG *count) override { return m_standard->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch **object) override
    {
        return m_standard->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override
    {
        return m_standard->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR *value) override
    {
        return m_standard->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR *description) override
    {
        return m_standard->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override
    {
        return m_standard->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT *state) override
    {
        return m_standard->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR *help) override
    {
        return m_standard->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT child, LONG *topic) override
    {
        return m_standard->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR *shortcut) override
    {
        return m_standard->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *child) override { return m_standard->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *children) override
    {
        return m_standard->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR *action) override
    {
        return m_standard->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override
    {
        return m_standard->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG *left, LONG *top, LONG *width, LONG *height, VARIANT child) override
    {
        return m_standard->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT *end) override
    {
        return m_standard->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT *child) override
    {
        return m_standard->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        return m_standard->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

protected:
    HWND m_handle;

private:
    IAccessible *m_standard;
    LONG m_references = 1;
};

#pragma GCC diagnostic pop

/// The standard object of a window's client area, or nullptr.
IAccessible *standardAccessible(HWND handle)
{
    static const auto createStandard = systemFunction<decltype(CreateStdAccessibleObject)>(L"oleacc.dll",
                                                                                           "CreateStdAccessibleObject");
    void *standard = nullptr;
    if (!createStandard || FAILED(createStandard(handle, OBJID_CLIENT, IID_IAccessible, &standard))) {
        return nullptr;
    }
    return static_cast<IAccessible *>(standard);
}

class ListBoxAccessible : public DelegatingAccessible
{
public:
    using DelegatingAccessible::DelegatingAccessible;

    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG *count) override
    {
        if (!count) {
            return E_POINTER;
        }
        *count = IsWindow(m_handle) ? static_cast<LONG>(rows()) : 0;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch **object) override
    {
        if (!object) {
            return E_POINTER;
        }
        *object = nullptr;
        // Rows are simple elements, answered by the list itself.
        return isRow(child) ? S_FALSE : E_INVALIDARG;
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override
    {
        if (isSelf(child)) {
            return answerText(windowTextOf(m_handle), name);
        }
        if (!isRow(child)) {
            return DelegatingAccessible::get_accName(child, name);
        }
        if (!name) {
            return E_POINTER;
        }
        *name = toBstr(rowText(child.lVal - 1));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override
    {
        if (!isSelf(child) && !isRow(child)) {
            return E_INVALIDARG;
        }
        if (!role) {
            return E_POINTER;
        }
        role->vt = VT_I4;
        role->lVal = isSelf(child) ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_LISTITEM;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT *state) override
    {
        if (!isRow(child)) {
            return DelegatingAccessible::get_accState(child, state);
        }
        if (!state) {
            return E_POINTER;
        }
        LONG flags = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
        if (child.lVal - 1 == selectedRow()) {
            flags |= STATE_SYSTEM_SELECTED;
            if (GetFocus() == m_handle) {
                flags |= STATE_SYSTEM_FOCUSED;
            }
        }
        state->vt = VT_I4;
        state->lVal = flags;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *children) override
    {
        if (!children) {
            return E_POINTER;
        }
        const int selected = selectedRow();
        children->vt = selected >= 0 ? VT_I4 : VT_EMPTY;
        children->lVal = selected + 1;
        return selected >= 0 ? S_OK : S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *child) override
    {
        if (!child) {
            return E_POINTER;
        }
        if (GetFocus() != m_handle) {
            child->vt = VT_EMPTY;
            return S_FALSE;
        }
        const int selected = selectedRow();
        child->vt = VT_I4;
        child->lVal = selected >= 0 ? selected + 1 : CHILDID_SELF;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE accLocation(LONG *left, LONG *top, LONG *width, LONG *height, VARIANT child) override
    {
        if (!isRow(child)) {
            return DelegatingAccessible::accLocation(left, top, width, height, child);
        }
        if (!left || !top || !width || !height) {
            return E_POINTER;
        }
        RECT rect{};
        if (SendMessageW(m_handle, LB_GETITEMRECT, static_cast<WPARAM>(child.lVal - 1), reinterpret_cast<LPARAM>(&rect))
            == LB_ERR) {
            return E_FAIL;
        }
        MapWindowPoints(m_handle, HWND_DESKTOP, reinterpret_cast<POINT *>(&rect), 2);
        *left = rect.left;
        *top = rect.top;
        *width = rect.right - rect.left;
        *height = rect.bottom - rect.top;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT *child) override
    {
        if (!child) {
            return E_POINTER;
        }
        POINT point{left, top};
        ScreenToClient(m_handle, &point);
        const auto found = SendMessageW(m_handle, LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
        if (HIWORD(found) != 0) {
            return DelegatingAccessible::accHitTest(left, top, child);
        }
        child->vt = VT_I4;
        child->lVal = static_cast<LONG>(LOWORD(found)) + 1;
        return S_OK;
    }

private:
    std::size_t rows() const
    {
        const auto count = SendMessageW(m_handle, LB_GETCOUNT, 0, 0);
        return count > 0 ? static_cast<std::size_t>(count) : 0;
    }

    bool isRow(const VARIANT &child) const
    {
        return child.vt == VT_I4 && child.lVal > 0 && static_cast<std::size_t>(child.lVal) <= rows();
    }

    int selectedRow() const { return static_cast<int>(SendMessageW(m_handle, LB_GETCURSEL, 0, 0)); }

    std::wstring rowText(LONG row) const
    {
        const auto length = SendMessageW(m_handle, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
        if (length == LB_ERR) {
            return {};
        }
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        const auto copied = SendMessageW(m_handle, LB_GETTEXT, static_cast<WPARAM>(row),
                                         reinterpret_cast<LPARAM>(text.data()));
        text.resize(copied == LB_ERR ? 0 : static_cast<std::size_t>(copied));
        return text;
    }
};

class AlertAccessible : public DelegatingAccessible
{
public:
    using DelegatingAccessible::DelegatingAccessible;

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override
    {
        if (!isSelf(child)) {
            return E_INVALIDARG;
        }
        if (!name) {
            return E_POINTER;
        }
        *name = toBstr(windowTextOf(m_handle));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override
    {
        if (!isSelf(child)) {
            return E_INVALIDARG;
        }
        if (!role) {
            return E_POINTER;
        }
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_ALERT;
        return S_OK;
    }
};

class NamedAccessible : public DelegatingAccessible
{
public:
    NamedAccessible(HWND handle, IAccessible *standard, std::u16string_view name, std::u16string_view description)
        : DelegatingAccessible(handle, standard)
        , m_name(toWide(name))
        , m_description(toWide(description))
    {
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override
    {
        return isSelf(child) ? answerText(m_name, name) : DelegatingAccessible::get_accName(child, name);
    }

    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR *description) override
    {
        return isSelf(child) ? answerText(m_description, description)
                             : DelegatingAccessible::get_accDescription(child, description);
    }

private:
    std::wstring m_name;
    std::wstring m_description;
};

/// The annotation service of the system's accessibility library, or nullptr.
IAccPropServices *annotationServices()
{
    static const auto createInstance = systemFunction<decltype(CoCreateInstance)>(L"ole32.dll", "CoCreateInstance");
    void *created = nullptr;
    if (!createInstance || !startCom()
        || FAILED(
            createInstance(accPropServicesClass, nullptr, CLSCTX_INPROC_SERVER, accPropServicesInterface, &created))) {
        return nullptr;
    }
    return static_cast<IAccPropServices *>(created);
}

} // namespace

bool annotateAccessible(HWND control, std::u16string_view name, std::u16string_view description)
{
    IAccPropServices *services = annotationServices();
    if (!services) {
        return false;
    }
    const std::wstring wideName = toWide(name);
    const std::wstring wideDescription = toWide(description);
    const bool annotated = SUCCEEDED(services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                                              nameProperty, wideName.c_str()))
        && SUCCEEDED(services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                              descriptionProperty, wideDescription.c_str()));
    services->Release();
    return annotated;
}

void clearAnnotation(HWND control)
{
    if (IAccPropServices *services = annotationServices()) {
        std::array<MSAAPROPID, 2> properties{nameProperty, descriptionProperty};
        services->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, properties.data(),
                                 static_cast<int>(properties.size()));
        services->Release();
    }
}

LRESULT serveAccessible(HWND handle, WPARAM wParam, LPARAM lParam, const std::function<IAccessible *(HWND)> &create)
{
    if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT)) {
        return 0;
    }
    static const auto resultFromObject = systemFunction<decltype(LresultFromObject)>(L"oleacc.dll",
                                                                                     "LresultFromObject");
    if (!resultFromObject) {
        return 0;
    }
    // The object goes to the screen reader through COM.
    startCom();
    IAccessible *accessible = create(handle);
    if (!accessible) {
        return 0;
    }
    const LRESULT result = resultFromObject(IID_IAccessible, wParam, accessible);
    accessible->Release();
    return result;
}

IAccessible *createListBoxAccessible(HWND listBox)
{
    IAccessible *standard = standardAccessible(listBox);
    return standard ? new ListBoxAccessible(listBox, standard) : nullptr;
}

IAccessible *createNamedAccessible(HWND control, std::u16string_view name, std::u16string_view description)
{
    IAccessible *standard = standardAccessible(control);
    return standard ? new NamedAccessible(control, standard, name, description) : nullptr;
}

IAccessible *createAlertAccessible(HWND label)
{
    IAccessible *standard = standardAccessible(label);
    return standard ? new AlertAccessible(label, standard) : nullptr;
}

} // namespace quendral::platform::win32
