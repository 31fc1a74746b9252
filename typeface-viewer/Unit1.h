#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TForm1;
}
class TLMDInstanceMutex;
class TLMDOneInstance;

// The font viewer's window: the typeface list, the sample box, the sample-text input and the size slider.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // mutex: this process's one-copy mutex; without one the one-copy guard stays out of play.
    explicit TForm1(const TLMDInstanceMutex *mutex = nullptr, QWidget *parent = nullptr);
    ~TForm1() override;

    Ui::TForm1 &ui() { return *m_ui; }
    TLMDOneInstance *LMDOneInstance1 = nullptr;

    void FormCreate();
    void FormActivate();
    void ListBox1Click();
    void ListBox1Enter();
    void Edit2Change();
    void ScrollBar1Change();

protected:
    bool event(QEvent *event) override;

private:
    void applySelectedEntry();
    void followFocus(QWidget *now);

    std::unique_ptr<Ui::TForm1> m_ui;
    bool m_activated = false;
    bool m_activating = false;
    bool m_enterPending = false;
    // The control that last held the focus in this window; it keeps it while another window is active.
    QWidget *m_activeControl = nullptr;
};

// The main window.
extern TForm1 *Form1;
