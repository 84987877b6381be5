#pragma once

namespace social::fb {

// Facebook permission names.
struct FacebookPermissions {
    static constexpr const char* publish_actions = "publish_actions";
    static constexpr const char* publish_stream = "publish_stream";
    static constexpr const char* public_profile = "public_profile";
    static constexpr const char* rsvp_event = "rsvp_event";
    static constexpr const char* sms = "sms";
    static constexpr const char* offline_access = "offline_access";
    static constexpr const char* user_about_me = "user_about_me";
    static constexpr const char* user_actions_books = "user_actions.books";
    static constexpr const char* user_actions_fitness = "user_actions.fitness";
    static constexpr const char* user_actions_music = "user_actions.music";
    static constexpr const char* user_actions_news = "user_actions.news";
    static constexpr const char* user_actions_video = "user_actions.video";
    static constexpr const char* user_friends = "user_friends";
    static constexpr const char* user_activities = "user_activities";
    static constexpr const char* user_birthday = "user_birthday";
    static constexpr const char* user_education_history = "user_education_history";
    static constexpr const char* user_events = "user_events";
    static constexpr const char* user_groups = "user_groups";
    static constexpr const char* user_hometown = "user_hometown";
    static constexpr const char* user_interests = "user_interests";
    static constexpr const char* user_likes = "user_likes";
    static constexpr const char* user_location = "user_location";
    static constexpr const char* user_photo_video_tags = "user_photo_video_tags";
    static constexpr const char* user_photos = "user_photos";
    static constexpr const char* user_relationships = "user_relationships";
    static constexpr const char* user_relationship_details = "user_relationship_details";
    static constexpr const char* user_religion_politics = "user_religion_politics";
    static constexpr const char* user_status = "user_status";
    static constexpr const char* user_videos = "user_videos";
    static constexpr const char* user_website = "user_website";
    static constexpr const char* user_work_history = "user_work_history";
    static constexpr const char* email = "email";
    static constexpr const char* read_friendlists = "read_friendlists";
    static constexpr const char* read_insights = "read_insights";
    static constexpr const char* read_mailbox = "read_mailbox";
    static constexpr const char* read_page_mailboxes = "read_page_mailboxes";
    static constexpr const char* read_stream = "read_stream";
    static constexpr const char* user_tagged_places = "user_tagged_places";
    static constexpr const char* manage_pages = "manage_pages";
    static constexpr const char* manage_notifications = "manage_notifications";
};

}  // namespace social::fb
