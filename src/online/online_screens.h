// Everything that the online services show or ask of the screens, in one place.
#pragma once

#include <string>

#include "engine/scene/callback.h"

struct MailData;

namespace online_screens {

// Popups

void ShowMessage(const std::string& text);
void ShowUpdateRequired(Action openStore);
void ShowNoConnection();
void ShowGuestWarning(Action confirm);
void Ask(const std::string& text, const std::string& firstLabel, Action first, const std::string& secondLabel,
         Action second);
// The game cannot start without its download, so the only other way out of these three is to quit.
void ConfirmDownload(const std::string& sizeText, const Action& download);
void OfferDownloadRetry(const Action& retry);
void OfferDamagedDataDownload(const Action& download);
void SetLoadingOverlay(bool isShown);

// The title screen

void ShowDownloadProgress(float fraction, const std::string& text);
void CloseDownloadPanel();
void SetSignInButtons(bool areShown);
void HideSignInButtonsForAWhile();
void ResetTitle();
void LoadCommonTables();

// The game screen

void AddMail(const MailData& mail);
// The title bar's counters show the balances as the save holds them.
void RefreshBalances();
void RefreshRedDots();
// Those of the settings window, if it is open.
void RefreshAccountLabels();
// Refreshes them and closes the link window.
void ShowNewAccount();

}  // namespace online_screens
