#include "mobile/module/account/DoAccountMappingCommand.h"

#include "mobile/controller/startup/RegisteredStep.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/model/transient/TransientUploadData.h"
#include "mobile/module/account/AccountEvents.h"
#include "mobile/module/account/AccountServiceRequestEvent.h"
#include "mobile/module/account/AddressCommands.h"
#include "mobile/module/account/GuestCommands.h"
#include "mobile/module/account/LoginSequenceCommands.h"
#include "mobile/module/account/SessionSupport.h"
#include "mobile/module/account/SingleSignOnForFlows.h"
#include "mobile/module/account/LogoutCommands.h"
#include "mobile/module/account/OnlineAlbumCommands.h"
#include "mobile/module/account/PasswordCommands.h"
#include "mobile/module/account/RegistrationCommands.h"
#include "mobile/module/account/TransientAccountData.h"
#include "mobile/module/account/screens/AccountScreens.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::module::account {

using controller::startup::events::StartupEvent;
using model::events::AccountEvent;
using service::events::AccountServiceResponseEvent;
using service::local::LocalPersistenceEvent;
using Response = AccountServiceResponseEvent;

void DoAccountMappingCommand::execute() {
    auto& c = commandMap();
    if (!injector().get<service::local::ApplicationProperties>()->isDataMode())
        c.mapEvent<SetupCustomerCommand, StartupEvent>(StartupEvent::STARTUP_COMPLETE, true);
    c.mapEvent<UpdateCustomerAfterLoginCommand, Response>(Response::ACCOUNT_AUTO_LOGIN_RESPONSE);
    c.mapEvent<LoginCommand, AccountFormEvent>(AccountFormEvent::LOGIN_FORM_SUBMISSION);
    c.mapEvent<LogoutCommand, AccountActionEvent>(AccountActionEvent::LOGOUT_REQUEST);
    c.mapEvent<ClearUserPromotionCommand, AccountActionEvent>(AccountActionEvent::CLEAR_USER_PROMOTION);
    c.mapEvent<UseEmptyCustomerCommand, AccountActionEvent>(AccountActionEvent::EMPTY_CUSTOMER_CREATION_REQUIRED);
    c.mapEvent<AttemptAutoLoginCommand, AccountActionEvent>(AccountActionEvent::AUTO_LOGIN_REQUEST);
    c.mapEvent<LoadOnlineAlbumsCommand, AccountActionAsyncEvent>(AccountActionAsyncEvent::LOAD_ONLINE_ALBUMS);
    c.mapEvent<ResetPasswordCommand, AccountFormEvent>(AccountFormEvent::RESET_PASSWORD_FORM_SUBMISSION);
    c.mapEvent<RequestPasswordReminderEmailCommand, AccountFormEvent>(AccountFormEvent::FORGOTTEN_PASSWORD_FORM_SUBMISSION);
    c.mapEvent<CustomerFindOrCreateCommand, Response>(Response::ACCOUNT_LOGIN_RESPONSE);
    c.mapEvent<CustomerFindOrCreateCommand, Response>(Response::ACCOUNT_REGISTRATION_RESPONSE);
    c.mapEvent<ConvertGuestCommand, LoginSequenceEvent>(LoginSequenceEvent::LOCAL_CUSTOMER_SESSION_CREATED);
    c.mapEvent<ResetGuestImagesCommand, Response>(Response::GUEST_CONVERSION_RESPONSE);
    c.mapEvent<LoadAlbumsIfAvailableCommand, LoginSequenceEvent>(LoginSequenceEvent::LOCAL_GUEST_CONVERTED);
    c.mapEvent<ConvertGuestImagesCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_ALBUMS_RETRIEVED);
    c.mapEvent<DeleteGuestAccountCommand, LoginSequenceEvent>(LoginSequenceEvent::LOCAL_GUEST_IMAGE_CONVERTED);
    c.mapEvent<LoadAlbumsIfAvailableCommand, AccountEvent>(AccountEvent::CUSTOMER_CREATED);
    c.mapEvent<LoadAlbumsIfAvailableCommand, AccountEvent>(AccountEvent::EXISTING_CUSTOMER_POPULATED);
    c.mapEvent<controller::startup::RegisteredStep<controller::startup::LOAD_CART_ITEM_STEP>, LocalPersistenceEvent>(
        LocalPersistenceEvent::LOCAL_ALBUMS_RETRIEVED);
    if (injector().get<service::local::ApplicationProperties>()->mode() != std::string(MODE_STANDARD))
        c.mapEvent<RegisterGuestCommand, AccountFormEvent>(AccountFormEvent::REGISTRATION_GUEST_FORM_SUBMISSION);
    c.mapEvent<PostLoginReturnCommand, LoginSequenceEvent>(LoginSequenceEvent::LOCAL_GUEST_IMAGE_CONVERTED);
    c.mapEvent<LoadCustomerPreferencesCommand, AccountActionEvent>(AccountActionEvent::LOAD_PREFERENCES_REQUEST);
    c.mapEvent<SaveLoadedAlbumsCommand, Response>(Response::GET_ALBUMS_RESPONSE);
    c.mapEvent<SaveLoadedAlbumsCommand, Response>(Response::REFRESH_ALBUMS_RESPONSE);
    c.mapEvent<SaveUpdatedPasswordCommand, Response>(Response::PASSWORD_UPDATE_RESPONSE);
    c.mapEvent<RegisterCommand, AccountFormEvent>(AccountFormEvent::REGISTRATION_FORM_SUBMISSION);
    c.mapEvent<UpdateCustomerDetailsCommand, AccountFormEvent>(AccountFormEvent::UPDATE_REGISTRATION_FORM_SUBMISSION);
    c.mapEvent<UpdateCustomerDetailsCommand, AccountFormEvent>(AccountFormEvent::CUSTOMER_DETAILS_FORM_SUBMISSION);
    c.mapEvent<UpdateCustomerDetailsCommand, AccountFormEvent>(
        AccountFormEvent::LOGIN_WITH_UPDATE_REGISTRATION_FORM_SUBMISSION);
    c.mapEvent<LocallyUpdateCustomerCommand, Response>(Response::CUSTOMER_DETAILS_UPDATE_RESPONSE);
    // The address and order lists are mapped with the account sources
    // (mapAccountData), which the data sources need while the context maps.
    c.mapEvent<CaptureGuestAddressCommand, AddressFormEvent>(AddressFormEvent::GUEST_ADDRESS_FORM_SUBMISSION);
    c.mapEvent<CreateAddressCommand, AddressFormEvent>(AddressFormEvent::NEW_ADDRESS_FORM_SUBMISSION);
    c.mapEvent<UpdateAddressCommand, AddressFormEvent>(AddressFormEvent::EXISTING_ADDRESS_FORM_SUBMISSION);
    c.mapEvent<AddCreatedAddressToAccountModelCommand, Response>(Response::CREATE_ADDRESS_RESPONSE);
    c.mapEvent<LocallyUpdateAddressCommand, Response>(Response::ADDRESS_UPDATE_RESPONSE);
    c.mapEvent<SaveCustomerPreferenceCommand, CustomerPreferenceEvent>(
        CustomerPreferenceEvent::CUSTOMER_PREFERENCE_SAVE_REQUESTED);
    c.mapEvent<SaveNewlyCreatedAlbumCommand, Response>(Response::CREATE_ALBUM_RESPONSE);
    c.mapEvent<ValidateSessionCommand, AccountActionAsyncEvent>(AccountActionAsyncEvent::SESSION_VALIDATE);
    // Navigation maps the one its flows share; a composition without it gets its own.
    if (!injector().hasMapping<TransientAccountData>()) injector().mapSingleton<TransientAccountData>();
    // The one upload into an online album being prepared: the uploads flow
    // puts its album there, media selection its photos, and the upload
    // module's set-up empties it.
    injector().mapSingleton<model::transient::TransientUploadData>();
    injector().mapSingletonOf<controller::navDef::SingleSignOnService, SingleSignOnForFlows>();
    mapAccountScreens(injector());
}

}  // namespace mobile::module::account
